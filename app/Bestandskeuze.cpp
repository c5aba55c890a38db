/*
 * Finds the drives, remembers the directory last opened on each, and fills the drive box, the
 * directory list and the file list from them. A choice travels by `veranderd`: the receiver asks
 * the sender for its new state and hands it to the next list with zetSchijf or zetMap. Behind all
 * of them lies one process-wide state, the current directory and the memory in geheugen(), which
 * Schijven::zetWerkmap changes together. Paths are compared as plain strings, so directories pass
 * through schoon() before they are stored.
 */
#include "app/Bestandskeuze.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMap>
#include <QMouseEvent>
#include <QPainter>
#include <QStorageInfo>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>
#include <optional>

namespace tijdweg {

namespace {

struct Schijfgeheugen {
    // While this is unset, lijst() asks the system for the mounted volumes at every call.
    std::optional<QStringList> vast;   // drives set by a test
    QMap<QString, QString> werkmappen; // drive root -> directory last opened there
};

Schijfgeheugen& geheugen()
{
    // Made at the first call, so it is ready however early that call comes.
    static Schijfgeheugen g;
    return g;
}

QString schoon(const QString& map)
{
    // A relative name is taken from the current directory; "..", doubled separators and a closing
    // slash go, so "/home/a/../b/" becomes "/home/b". Symbolic links are not followed.
    return QDir::cleanPath(QDir(map).absolutePath());
}

bool ligtIn(const QString& map, const QString& schijf)
{
    // The root ends in its own separator; the general test below would look for "//" and find no
    // directory under it.
    if (schijf == QLatin1String("/"))
        return map.startsWith(QLatin1Char('/'));
    // The added separator keeps "/mnt/data2" from counting as part of "/mnt/data".
    return map == schijf || map.startsWith(schijf + QLatin1Char('/'));
}

// How deep an entry of the directory list is indented.
constexpr int diepteRole = Qt::UserRole + 1;
// The entry's full path, as its text shows only the last name.
constexpr int padRole = Qt::UserRole;
constexpr int inspringing = 12;

// Draws the directory list's entries indented by their depth, so the path
// above the open directory reads as a tree, at the layout's item height.
class Mapregels : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* schilder, const QStyleOptionViewItem& optie, const QModelIndex& index) const override
    {
        QStyleOptionViewItem ingesprongen(optie);
        // The right edge stays where it is, so the entry gets narrower: at depth 3 it starts 36
        // pixels in.
        ingesprongen.rect.setLeft(optie.rect.left() + index.data(diepteRole).toInt() * inspringing);
        QStyledItemDelegate::paint(schilder, ingesprongen, index);
    }

    QSize sizeHint(const QStyleOptionViewItem& optie, const QModelIndex& index) const override
    {
        QSize maat = QStyledItemDelegate::sizeHint(optie, index);
        maat.setWidth(maat.width() + index.data(diepteRole).toInt() * inspringing);
        maat.setHeight(Mappenlijst::regelHoogte);
        return maat;
    }
};

// Fixes the height of the file list's entries, whatever the font or style asks for; drawing is
// left to the base class.
class Bestandsregels : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& optie, const QModelIndex& index) const override
    {
        QSize maat = QStyledItemDelegate::sizeHint(optie, index);
        maat.setHeight(Bestandenlijst::regelHoogte);
        return maat;
    }
};

} // namespace

QStringList Schijven::lijst()
{
    // A test's list is returned in its own order, without the root being added.
    if (geheugen().vast)
        return *geheugen().vast;
    QStringList schijven;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        // Files bound into a container show up as volumes too; only
        // directories can be a drive.
        if (!volume.isValid() || !volume.isReady() || !QFileInfo(volume.rootPath()).isDir())
            continue;
        const QString wortel = schoon(volume.rootPath());
        // One directory can be mounted more than once; it is listed once.
        if (!schijven.contains(wortel))
            schijven.append(wortel);
    }
    // With the root listed, schijfVan finds a containing drive for every absolute path.
    if (!schijven.contains(QStringLiteral("/")))
        schijven.append(QStringLiteral("/"));
    std::sort(schijven.begin(), schijven.end(), [](const QString& a, const QString& b) {
        if ((a == QLatin1String("/")) != (b == QLatin1String("/")))
            return a == QLatin1String("/");
        return a < b;
    });
    return schijven;
}

void Schijven::zetLijst(const QStringList& schijven)
{
    QStringList schone;
    for (const QString& s : schijven)
        schone.append(schoon(s));
    geheugen().vast = schone.isEmpty() ? std::nullopt : std::optional<QStringList>(schone);
    // A root that is in the old and the new list would otherwise bring back a directory from
    // before.
    geheugen().werkmappen.clear();
}

QString Schijven::schijfVan(const QString& map)
{
    const QString pad = schoon(map);
    const QStringList schijven = lijst();
    QString beste;
    // With drives "/" and "/mnt/usb", the directory "/mnt/usb/foto" lies in both; the second wins
    // with 8 characters against 1.
    for (const QString& s : schijven)
        if (ligtIn(pad, s) && s.size() > beste.size())
            beste = s;
    // Reached only with a list from zetLijst that lacks the root; the caller still gets a listed
    // drive.
    if (beste.isEmpty() && !schijven.isEmpty())
        beste = schijven.first();
    return beste;
}

QString Schijven::werkmapVan(const QString& schijf)
{
    return geheugen().werkmappen.value(schijf, schijf);
}

bool Schijven::zetWerkmap(const QString& map)
{
    // Made absolute before setCurrent moves the directory that a relative name starts from.
    const QString pad = schoon(map);
    if (!QFileInfo(pad).isDir() || !QDir::setCurrent(pad))
        return false;
    geheugen().werkmappen.insert(schijfVan(pad), pad);
    return true;
}

// ---------------------------------------------------------------------------

Schijfkeuze::Schijfkeuze(QWidget* ouder) : QComboBox(ouder)
{
    getoond_ = Schijven::schijfVan(QDir::currentPath());
    vulLijst();
    // `activated` comes only from the user, not from setCurrentIndex, but also when the same entry
    // is picked again; hence the comparison.
    connect(this, &QComboBox::activated, this, [this](int index) {
        const QString gekozen = itemData(index).toString();
        if (gekozen == getoond_)
            return;
        getoond_ = gekozen;
        emit veranderd();
    });
}

void Schijfkeuze::vulLijst()
{
    // Clearing and refilling moves the current index several times; listeners to the combo box
    // hear none of it.
    const QSignalBlocker stil(this);
    clear();
    const QIcon icoon = style()->standardIcon(QStyle::SP_DriveHDIcon);
    for (const QString& s : Schijven::lijst())
        addItem(icoon, s, s);
    int index = findData(getoond_);
    if (index < 0) {
        // A drive that has gone (an unmounted volume) stays listed while shown.
        addItem(icoon, getoond_, getoond_);
        index = count() - 1;
    }
    setCurrentIndex(index);
}

void Schijfkeuze::zetSchijf(const QString& schijf)
{
    if (schijf == getoond_)
        return;
    // Changed before the signal, because its receivers read schijf().
    getoond_ = schijf;
    vulLijst();
    emit veranderd();
}

void Schijfkeuze::toonSchijf(const QString& schijf)
{
    getoond_ = schijf;
    vulLijst();
}

void Schijfkeuze::showPopup()
{
    // Volumes come and go while the program runs.
    vulLijst();
    QComboBox::showPopup();
}

// ---------------------------------------------------------------------------

Mappenlijst::Mappenlijst(QWidget* ouder) : QListWidget(ouder)
{
    setItemDelegate(new Mapregels(this));
    setUniformItemSizes(true);
    map_ = schoon(QDir::currentPath());
    // Remembers the start directory too, so coming back to this drive leads here and not to its
    // root.
    Schijven::zetWerkmap(map_);
    vulLijst();
}

void Mappenlijst::zetMap(const QString& map)
{
    const QString pad = schoon(map);
    if (pad == map_ || !Schijven::zetWerkmap(pad))
        return;
    // Replaced only after the directory was entered; a failure leaves both the path and the
    // entries as they were.
    map_ = pad;
    vulLijst();
    emit veranderd();
}

void Mappenlijst::zetSchijf(const QString& schijf)
{
    zetMap(Schijven::werkmapVan(schijf));
}

// Lists the drive, each directory on the way to map_, and then the subdirectories. For map_
// "/mnt/usb/foto/reis" on drive "/mnt/usb" the path gives three entries at depths 0, 1 and 2, and
// the subdirectories follow at depth 3.
void Mappenlijst::vulLijst()
{
    clear();
    const QString schijf = Schijven::schijfVan(map_);
    QStringList boven{schijf};
    if (map_ != schijf) {
        const QString rest = schijf == QLatin1String("/") ? map_.mid(1) : map_.mid(schijf.size() + 1);
        // Starts empty for the root, since the loop puts a separator before every part; starting
        // from "/" would give "//home".
        QString pad = schijf == QLatin1String("/") ? QString() : schijf;
        for (const QString& deel : rest.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            pad += QLatin1Char('/') + deel;
            boven.append(pad);
        }
    }

    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon dicht = style()->standardIcon(QStyle::SP_DirClosedIcon);
    int diepte = 0;
    QListWidgetItem* huidige = nullptr;
    for (const QString& pad : boven) {
        // The drive is shown by its full path, as the file name of "/" is empty.
        auto* regel = new QListWidgetItem(open, diepte == 0 ? pad : QFileInfo(pad).fileName(), this);
        regel->setData(padRole, pad);
        regel->setData(diepteRole, diepte++);
        huidige = regel;
    }
    const QStringList onder =
        QDir(map_).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& naam : onder) {
        auto* regel = new QListWidgetItem(dicht, naam, this);
        regel->setData(padRole, map_ == QLatin1String("/") ? QLatin1Char('/') + naam : map_ + QLatin1Char('/') + naam);
        // The loop above left the depth one past the open directory, which is where its
        // subdirectories belong.
        regel->setData(diepteRole, diepte);
    }
    // The last entry of the path is the open directory; the path holds at least the drive, so this
    // is not null.
    setCurrentItem(huidige);
    scrollToItem(huidige);
}

void Mappenlijst::openRegel(QListWidgetItem* regel)
{
    // Null after a double click on empty space. The path is taken out of the entry first, because
    // zetMap clears the list and deletes the entry.
    if (regel)
        zetMap(regel->data(padRole).toString());
}

void Mappenlijst::mouseDoubleClickEvent(QMouseEvent* gebeurtenis)
{
    // The base class gets the event while the entries still exist; opening a directory replaces
    // them.
    QListWidget::mouseDoubleClickEvent(gebeurtenis);
    if (gebeurtenis->button() == Qt::LeftButton)
        openRegel(itemAt(gebeurtenis->position().toPoint()));
}

void Mappenlijst::keyPressEvent(QKeyEvent* gebeurtenis)
{
    // Return is the main key, Enter the one on the number pad.
    if (gebeurtenis->key() == Qt::Key_Return || gebeurtenis->key() == Qt::Key_Enter) {
        openRegel(currentItem());
        return;
    }
    QListWidget::keyPressEvent(gebeurtenis);
}

// ---------------------------------------------------------------------------

Bestandenlijst::Bestandenlijst(const QString& masker, QWidget* ouder) : QListWidget(ouder), masker_(masker)
{
    setItemDelegate(new Bestandsregels(this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Clearing the list can change the selection; the flag mutes that, so a reload fires
    // `veranderd` once, at its end.
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        if (!herladen_)
            emit veranderd();
    });
    map_ = schoon(QDir::currentPath());
    // The signal fired in here reaches nobody, as no one can have connected yet.
    herlaad();
}

void Bestandenlijst::zetMap(const QString& map)
{
    const QString pad = schoon(map);
    if (pad == map_)
        return;
    map_ = pad;
    herlaad();
}

void Bestandenlijst::herlaad()
{
    herladen_ = true;
    clear();
    // For a directory that cannot be entered the list stays empty, while map_ does name it.
    if (Schijven::zetWerkmap(map_)) {
        // Without QDir::Hidden and QDir::System, hidden files and anything
        // that is not a plain file stay out; the mask ignores case, as file
        // names written on another system may have their extension in
        // capitals.
        const QStringList namen =
            QDir(map_).entryList({masker_}, QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
        addItems(namen);
    }
    // Lowered before the signal, so that a selection made by a receiver is reported again.
    herladen_ = false;
    emit veranderd();
}

int Bestandenlijst::gekozen() const
{
    const QList<QListWidgetItem*> gekozen = selectedItems();
    return gekozen.isEmpty() ? -1 : row(gekozen.first());
}

QString Bestandenlijst::bestandsNaam() const
{
    const int rij = gekozen();
    if (rij < 0)
        return {};
    // No separator is doubled after the root directory.
    const QString map = map_.endsWith(QLatin1Char('/')) ? map_ : map_ + QLatin1Char('/');
    return map + item(rij)->text();
}

void Bestandenlijst::mouseDoubleClickEvent(QMouseEvent* gebeurtenis)
{
    QListWidget::mouseDoubleClickEvent(gebeurtenis);
    // A double click below the last entry hits no item and is not passed on.
    if (gebeurtenis->button() == Qt::LeftButton && itemAt(gebeurtenis->position().toPoint()))
        emit dubbelklik();
}

} // namespace tijdweg
