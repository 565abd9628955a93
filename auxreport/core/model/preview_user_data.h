#pragma once
// User data attached to a generated record through the report's OnPreviewGetUserData event:
// one 32-bit integer. Host programs derive their own kinds from it and register them as
// persistents, so that prepared reports can re-create them by class name.
#include <QObject>
#include <cstdint>

namespace plat {
class TStream;
}

namespace auxreport {

class TprPreviewUserData : public QObject {
    Q_OBJECT
public:
    TprPreviewUserData() = default;

    int32_t UserData() const { return userData_; }
    void SetUserData(int32_t value) { userData_ = value; }

    // Raises the platform's invalid-cast error for a source of another family.
    virtual void Assign(const TprPreviewUserData* source);
    // Four bytes, little-endian.
    virtual void SaveToStream(plat::TStream& stream) const;
    virtual void LoadFromStream(plat::TStream& stream);

private:
    int32_t userData_ = 0;
};

} // namespace auxreport
