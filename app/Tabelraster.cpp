/*
 * Shows a live Tabel as a grid of text: the model holds only a pointer and reads a cell when the
 * view asks for it. Nothing here notices a change in the table, so the owner must call herlaad
 * after one, and zetTabel before the table in use goes away. A hidden grid just marks itself as
 * outdated and catches up in showEvent.
 */
#include "app/Tabelraster.h"

#include "app/Tekst.h"
#include "timetable/Tabel.h"

#include <QApplication>
#include <QHeaderView>
#include <QPalette>

namespace tijdweg {

Tabelmodel::Tabelmodel(const Tabel& tabel, int vasteKolommen, QObject* ouder)
    : QAbstractTableModel(ouder), tabel_(&tabel), vasteKolommen_(vasteKolommen)
{
}

int Tabelmodel::rowCount(const QModelIndex& ouder) const
{
    // A valid parent is a cell, and cells have no rows beneath them.
    return ouder.isValid() ? 0 : tabel_->rijAantal();
}

int Tabelmodel::columnCount(const QModelIndex& ouder) const
{
    return ouder.isValid() ? 0 : tabel_->kolomAantal();
}

QVariant Tabelmodel::data(const QModelIndex& index, int rol) const
{
    // The table may have grown or shrunk since the last reload.
    if (!index.isValid() || index.row() >= tabel_->rijAantal() || index.column() >= tabel_->kolomAantal())
        return {};
    switch (rol) {
    case Qt::DisplayRole:
        return alsTekst(tabel_->cel(index.column(), index.row()));
    case Qt::BackgroundRole:
        // With one fixed column, row 0 and column 0 get the button colour; with none, only row 0.
        if (index.row() == 0 || index.column() < vasteKolommen_)
            return QApplication::palette().brush(QPalette::Button);
        return {};
    default:
        return {};
    }
}

void Tabelmodel::herlaad()
{
    // A full reset, because the numbers of rows and columns may differ; the view loses its
    // selection by it.
    beginResetModel();
    endResetModel();
}

void Tabelmodel::zetTabel(const Tabel& tabel)
{
    beginResetModel();
    tabel_ = &tabel;
    endResetModel();
}

Tabelraster::Tabelraster(const Tabel& tabel, int vasteKolommen, QWidget* ouder)
    : QTableView(ouder), model_(tabel, vasteKolommen)
{
    setModel(&model_);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(rijHoogte);
    horizontalHeader()->setDefaultSectionSize(kolomBreedte);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void Tabelraster::herlaad()
{
    // Also false while a parent of the grid is hidden.
    if (!isVisible()) {
        verouderd_ = true;
        return;
    }
    verouderd_ = false;
    model_.herlaad();
}

void Tabelraster::zetTabel(const Tabel& tabel)
{
    // The model must never point at a table that is gone, shown or not.
    verouderd_ = false;
    model_.zetTabel(tabel);
}

void Tabelraster::showEvent(QShowEvent* gebeurtenis)
{
    // Done before the base class shows the grid, so it does not appear with old dimensions.
    if (verouderd_) {
        verouderd_ = false;
        model_.herlaad();
    }
    QTableView::showEvent(gebeurtenis);
}

} // namespace tijdweg
