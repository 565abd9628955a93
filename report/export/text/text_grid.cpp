#include "report/export/text/text_grid.h"

#include <algorithm>

namespace report {

TfrxTextGrid::TfrxTextGrid(int columns, int rows)
    : columns_(std::max(columns, 0)), rows_(std::max(rows, 0)),
      cells_(static_cast<size_t>(rows_), std::string(static_cast<size_t>(columns_), ' '))
{
}

char TfrxTextGrid::At(int column, int row) const
{
    if (column < 0 || row < 0 || column >= columns_ || row >= rows_)
        return ' ';
    return cells_[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

void TfrxTextGrid::Put(int column, int row, char ch)
{
    if (column < 0 || row < 0 || column >= columns_ || row >= rows_)
        return;
    cells_[static_cast<size_t>(row)][static_cast<size_t>(column)] = ch;
}

void TfrxTextGrid::PutText(int column, int row, const std::string& bytes)
{
    for (size_t i = 0; i < bytes.size(); ++i)
        Put(column + static_cast<int>(i), row, bytes[i]);
}

void TfrxTextGrid::DeleteColumn(int column)
{
    if (column < 0 || column >= columns_)
        return;
    for (std::string& row : cells_) {
        row.erase(static_cast<size_t>(column), 1);
        row.push_back(' ');
    }
}

bool TfrxTextGrid::ColumnBlank(int column) const
{
    for (int r = 0; r < rows_; ++r)
        if (At(column, r) != ' ')
            return false;
    return true;
}

std::string TfrxTextGrid::Line(int row) const
{
    if (row < 0 || row >= rows_)
        return {};
    const std::string& line = cells_[static_cast<size_t>(row)];
    const size_t end = line.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : line.substr(0, end + 1);
}

std::string frxPadLine(const std::string& line, int width, TfrxTextAlign align)
{
    const int length = static_cast<int>(line.size());
    if (length >= width)
        return line;
    switch (align) {
    case TfrxTextAlign::Right:
        return std::string(static_cast<size_t>(width - length), ' ') + line;
    case TfrxTextAlign::Center: {
        const int front = std::max(width / 2 - length / 2, 0);
        std::string padded = std::string(static_cast<size_t>(front), ' ') + line;
        if (static_cast<int>(padded.size()) < width)
            padded.append(static_cast<size_t>(width) - padded.size(), ' ');
        return padded;
    }
    default:
        return line + std::string(static_cast<size_t>(width - length), ' ');
    }
}

} // namespace report
