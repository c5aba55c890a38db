#pragma once

#include <QAbstractTableModel>
#include <QTableView>

namespace tijdweg {

class Tabel;

// The text cells of one of the diagram's tables, for a grid to show.
class Tabelmodel : public QAbstractTableModel {
    Q_OBJECT
public:
    Tabelmodel(const Tabel& tabel, int vasteKolommen, QObject* ouder = nullptr);

    int rowCount(const QModelIndex& ouder = {}) const override;
    int columnCount(const QModelIndex& ouder = {}) const override;
    QVariant data(const QModelIndex& index, int rol = Qt::DisplayRole) const override;

    // The table has changed: every cell is read again.
    void herlaad();

private:
    const Tabel& tabel_;
    int vasteKolommen_;
};

// A string grid: a table of text cells with its first row, and the given
// number of first columns, drawn as fixed (header) cells.
class Tabelraster : public QTableView {
    Q_OBJECT
public:
    Tabelraster(const Tabel& tabel, int vasteKolommen, QWidget* ouder = nullptr);

    void herlaad() { model_.herlaad(); }

    static constexpr int rijHoogte = 16;
    static constexpr int kolomBreedte = 64;

private:
    Tabelmodel model_;
};

} // namespace tijdweg
