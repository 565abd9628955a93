#pragma once
// A page of characters: columns x rows bytes, blanks at the start. Writes outside the grid are
// dropped; reads outside it give blanks.
#include <string>
#include <vector>

namespace report {

class TfrxTextGrid {
public:
    TfrxTextGrid(int columns, int rows);

    int Columns() const { return columns_; }
    int Rows() const { return rows_; }
    char At(int column, int row) const;
    void Put(int column, int row, char ch);
    // The bytes from the column on, as far as the grid reaches.
    void PutText(int column, int row, const std::string& bytes);
    // Removes the column: the ones right of it move left, the last becomes blank.
    void DeleteColumn(int column);
    bool ColumnBlank(int column) const;
    // The row without its trailing blanks.
    std::string Line(int row) const;

private:
    int columns_;
    int rows_;
    std::vector<std::string> cells_;
};

// Blanks around a line to the width: right-aligned, centred (width div 2 - length div 2 in
// front) or left-aligned; a longer line stays whole.
enum class TfrxTextAlign { Left, Right, Center };
std::string frxPadLine(const std::string& line, int width, TfrxTextAlign align);

} // namespace report
