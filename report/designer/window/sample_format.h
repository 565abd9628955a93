#pragma once
// TSampleFormat: the text format every newly inserted text object receives. The formatting
// controls of the tool bars keep it up to date with the last text object they changed.
#include <memory>

namespace report {

class TfrxCustomMemoView;
class TfrxMemoView;

class TSampleFormat {
public:
    TSampleFormat();
    ~TSampleFormat();
    TSampleFormat(const TSampleFormat&) = delete;
    TSampleFormat& operator=(const TSampleFormat&) = delete;

    // A fresh sample: the designer component's default font, right-to-left reading and parent
    // font when there is a component.
    void ResetSample();
    // Colour, font (not for dot-matrix text), frame, alignments, right-to-left reading and
    // parent font, from the sample to the object and back.
    void ApplyTo(TfrxCustomMemoView& memo) const;
    void TakeFrom(const TfrxCustomMemoView& memo);

    const TfrxMemoView& Memo() const { return *memo_; }

private:
    std::unique_ptr<TfrxMemoView> memo_;
};

} // namespace report
