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
    // Shows another table, read afresh.
    void zetTabel(const Tabel& tabel);

private:
    const Tabel* tabel_;
    int vasteKolommen_;
};

// A string grid: a table of text cells with its first row, and the given
// number of first columns, drawn as fixed (header) cells.
class Tabelraster : public QTableView {
    Q_OBJECT
public:
    Tabelraster(const Tabel& tabel, int vasteKolommen, QWidget* ouder = nullptr);

    // The table has changed. A hidden grid reads it again only when it is
    // shown: a large timetable changes its tables hundreds of times while
    // it is read, and nobody looks at them.
    void herlaad();
    void zetTabel(const Tabel& tabel);

    static constexpr int rijHoogte = 16;
    static constexpr int kolomBreedte = 64;

protected:
    void showEvent(QShowEvent* gebeurtenis) override;

private:
    Tabelmodel model_;
    bool verouderd_ = false;
};

} // namespace tijdweg
