#pragma once
// Version information of an executable file: the version record the build links into the
// program (company, product, versions, ...) and the file's times and attributes from the file
// system. Another file than the running program has no version record here, so only its times
// and attributes are filled in.
#include "controls/kvcclasses.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <string>

namespace kvc {

// The version record of the running program, as the build made it.
struct TKvcVersionRecord {
    const char* CompanyName;
    const char* FileDescription;
    const char* FileVersion;
    const char* InternalName;
    const char* LegalCopyright;
    const char* LegalTrademarks;
    const char* OriginalFilename;
    const char* ProductName;
    const char* ProductVersion;
    const char* Comments;
    uint32_t FileFlags; // 0x01 debug, 0x02 pre-release, 0x04 patched, 0x08 private, 0x10 inferred, 0x20 special
    uint32_t FileOs;    // low byte: TKvcVersionInfo::FileOsKind
    uint32_t FileType;  // low byte: TKvcVersionInfo::FileTypKind
    uint32_t FileSubtype;
};
const TKvcVersionRecord& KvcProgramVersionRecord();

class TKvcVersionInfo : public TKvcCustomComponent {
    Q_OBJECT
    Q_PROPERTY(QString About READ QAbout WRITE SetQAbout)
    Q_PROPERTY(QString RetrieveFilename READ QRetrieveFilename WRITE SetQRetrieveFilename)
    Q_PROPERTY(QString FileSubTyp READ FileSubTyp WRITE SetNothing STORED false)
    Q_PROPERTY(QString CompanyName READ CompanyName WRITE SetNothing STORED false)
    Q_PROPERTY(QString ProductVersion READ ProductVersion WRITE SetNothing STORED false)
    Q_PROPERTY(QString FileVersion READ FileVersion WRITE SetNothing STORED false)
    Q_PROPERTY(QString InternalFilename READ InternalFilename WRITE SetNothing STORED false)
    Q_PROPERTY(QString OriginalFilename READ OriginalFilename WRITE SetNothing STORED false)
    Q_PROPERTY(QString ProductName READ ProductName WRITE SetNothing STORED false)
    Q_PROPERTY(QString Comments READ Comments WRITE SetNothing STORED false)
    Q_PROPERTY(QString LegalCopyright READ LegalCopyright WRITE SetNothing STORED false)
    Q_PROPERTY(QString LegalTrademarks READ LegalTrademarks WRITE SetNothing STORED false)
    Q_PROPERTY(QString FileDescription READ FileDescription WRITE SetNothing STORED false)
    Q_PROPERTY(bool Debug READ Debug WRITE SetNoFlag STORED false)
    Q_PROPERTY(bool PreRelease READ PreRelease WRITE SetNoFlag STORED false)
    Q_PROPERTY(bool Patched READ Patched WRITE SetNoFlag STORED false)
    Q_PROPERTY(bool PrivateBuild READ PrivateBuild WRITE SetNoFlag STORED false)
    Q_PROPERTY(bool InfoInferred READ InfoInferred WRITE SetNoFlag STORED false)
    Q_PROPERTY(bool SpecialBuild READ SpecialBuild WRITE SetNoFlag STORED false)
    Q_PROPERTY(QString LastModified READ LastModified WRITE SetNothing STORED false)
    Q_PROPERTY(QString LastAccess READ LastAccess WRITE SetNothing STORED false)
    Q_PROPERTY(QString Created READ Created WRITE SetNothing STORED false)
    Q_PROPERTY(bool Archive READ Archive WRITE SetNoFlag STORED false)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetNoFlag STORED false)
    Q_PROPERTY(bool System READ System WRITE SetNoFlag STORED false)
    Q_PROPERTY(bool Hidden READ Hidden WRITE SetNoFlag STORED false)
    Q_PROPERTY(bool VolumeId READ VolumeId WRITE SetNoFlag STORED false)
    Q_PROPERTY(bool AnyFile READ AnyFile WRITE SetNoFlag STORED false)
    Q_PROPERTY(bool Directory READ Directory WRITE SetNoFlag STORED false)
    Q_PROPERTY(bool Compressed READ Compressed WRITE SetNoFlag STORED false)
    Q_PROPERTY(FileOsKind FileOs READ FileOs WRITE SetNoOs STORED false)
    Q_PROPERTY(FileTypKind FileTyp READ FileTyp WRITE SetNoTyp STORED false)

public:
    enum FileOsKind { foUNKNOWN, foDOS, foOS216, foOS232, foNT };
    Q_ENUM(FileOsKind)
    enum FileTypKind { ftUNKNOWN, ftAPP, ftDLL, ftDRV, ftFONT, ftVXD, ftSTATIC_LIB };
    Q_ENUM(FileTypKind)

    // Reads the running program's information at once.
    Q_INVOKABLE explicit TKvcVersionInfo(plat::TComponent* Owner = nullptr);

    std::string RetrieveFilename() const { return retrieveFilename_; }
    // A different name is stored and read at once; empty means the running program.
    void SetRetrieveFilename(const std::string& Value);
    void ReadVersionInfo();
    // Fills the version strings and flags from a record (what ReadVersionInfo does for the
    // running program).
    void ApplyVersionRecord(const TKvcVersionRecord& Record);
    // How often the information was read (ReadVersionInfo runs).
    int ReadCount() const { return readCount_; }

    QString FileSubTyp() const { return fileSubTyp_; }
    QString CompanyName() const { return companyName_; }
    QString ProductVersion() const { return productVersion_; }
    QString FileVersion() const { return fileVersion_; }
    QString InternalFilename() const { return internalFilename_; }
    QString OriginalFilename() const { return originalFilename_; }
    QString ProductName() const { return productName_; }
    QString Comments() const { return comments_; }
    QString LegalCopyright() const { return legalCopyright_; }
    QString LegalTrademarks() const { return legalTrademarks_; }
    QString FileDescription() const { return fileDescription_; }
    bool Debug() const { return flags_ & 0x01; }
    bool PreRelease() const { return flags_ & 0x02; }
    bool Patched() const { return flags_ & 0x04; }
    bool PrivateBuild() const { return flags_ & 0x08; }
    bool InfoInferred() const { return flags_ & 0x10; }
    bool SpecialBuild() const { return flags_ & 0x20; }
    QString LastModified() const { return lastModified_; }
    QString LastAccess() const { return lastAccess_; }
    QString Created() const { return created_; }
    bool Archive() const { return attributes_ & 0x20; }
    bool ReadOnly() const { return attributes_ & 0x01; }
    bool System() const { return attributes_ & 0x04; }
    bool Hidden() const { return attributes_ & 0x02; }
    bool VolumeId() const { return attributes_ & 0x08; }
    bool AnyFile() const { return attributes_ & 0x80; }
    bool Directory() const { return attributes_ & 0x10; }
    bool Compressed() const { return attributes_ & 0x800; }
    FileOsKind FileOs() const { return fileOs_; }
    FileTypKind FileTyp() const { return fileTyp_; }

    QString QRetrieveFilename() const { return QString::fromStdString(retrieveFilename_); }
    void SetQRetrieveFilename(const QString& v) { SetRetrieveFilename(v.toStdString()); }
    void SetNothing(const QString&) {}
    void SetNoFlag(bool) {}
    void SetNoOs(FileOsKind) {}
    void SetNoTyp(FileTypKind) {}

protected:
    void Loaded() override;

private:
    void ClearVersion();
    void ReadFileFacts(const std::string& FileName);

    std::string retrieveFilename_;
    QString fileSubTyp_, companyName_, productVersion_, fileVersion_, internalFilename_,
        originalFilename_, productName_, comments_, legalCopyright_, legalTrademarks_, fileDescription_;
    QString lastModified_, lastAccess_, created_;
    uint32_t flags_ = 0;
    uint32_t attributes_ = 0;
    FileOsKind fileOs_ = foUNKNOWN;
    FileTypKind fileTyp_ = ftUNKNOWN;
    int readCount_ = 0;
};

} // namespace kvc
