#pragma once
// A grid of all 256 characters of the OEM character set, 16 x 16 cells of 21 pixels, for
// picking pseudo-graphic characters: the character of a cell is row x 16 + column.
#include <QTableWidget>

namespace auxreport {

class TprTxCharGrid : public QTableWidget {
    Q_OBJECT
public:
    static constexpr int kCellSize = 21;

    explicit TprTxCharGrid(QWidget* parent = nullptr);

    int SelectedChar() const;
    void SetSelectedChar(int code);
    // The character set of the grid's own font; the cells are always drawn as OEM characters.
    void CharsetOfFont(int charset) { charset_ = charset; }
    int FontCharset() const { return charset_; }

private:
    int charset_ = 1;
};

} // namespace auxreport
