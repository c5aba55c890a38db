#pragma once

#include <QComboBox>
#include <QListWidget>
#include <QString>
#include <QStringList>

namespace tijdweg {

// The "drives" of this machine: its mounted volumes, the file-system root
// first. Like the per-drive current directories of the platform the viewer
// comes from, every drive remembers the directory last opened on it; the
// memory is shared by both panels, as it belongs to the process.
class Schijven {
public:
    // The drives' root directories, the file-system root first.
    static QStringList lijst();
    // For tests: use these directories as the drives instead of the mounted
    // volumes (an empty list: the mounted volumes again), and forget every
    // remembered directory.
    static void zetLijst(const QStringList& schijven);

    // The drive a directory lies on: the longest drive root that contains it.
    static QString schijfVan(const QString& map);
    // The directory last opened on a drive, its root when none was.
    static QString werkmapVan(const QString& schijf);

    // Makes `map` the process's current directory and remembers it for its
    // drive. False, with nothing changed, when it cannot be entered.
    static bool zetWerkmap(const QString& map);
};

// The drive box: lists the drives and shows one as chosen (at creation the
// drive of the process's current directory). Choosing another drive fires
// `veranderd`; choosing the drive already shown fires nothing.
class Schijfkeuze : public QComboBox {
    Q_OBJECT
public:
    explicit Schijfkeuze(QWidget* ouder = nullptr);

    QString schijf() const { return getoond_; }
    // Shows `schijf`, firing `veranderd` when it is another drive.
    void zetSchijf(const QString& schijf);
    // Shows `schijf` without firing `veranderd`: for going back to the drive
    // of a directory list that could not follow a choice.
    void toonSchijf(const QString& schijf);

    void showPopup() override;

signals:
    void veranderd();

private:
    void vulLijst();

    QString getoond_;
};

// The directory list: the open directory with the path above it and its
// subdirectories below it. A double click or Enter on an entry opens that
// directory; a single click only highlights it. Every directory it opens
// becomes the process's current directory.
class Mappenlijst : public QListWidget {
    Q_OBJECT
public:
    // Opens the process's current directory.
    explicit Mappenlijst(QWidget* ouder = nullptr);

    QString map() const { return map_; }
    // Opens `map` and fires `veranderd`, unless it is the directory shown
    // already or cannot be entered; then nothing changes.
    void zetMap(const QString& map);
    // Opens the directory last opened on that drive.
    void zetSchijf(const QString& schijf);

    // The item height of the layout.
    static constexpr int regelHoogte = 16;

signals:
    void veranderd();

protected:
    void mouseDoubleClickEvent(QMouseEvent* gebeurtenis) override;
    void keyPressEvent(QKeyEvent* gebeurtenis) override;

private:
    void vulLijst();
    void openRegel(QListWidgetItem* regel);

    QString map_;
};

// The file list: the plain, non-hidden files of one directory whose names
// match the mask, sorted by name, at most one highlighted (none after a
// reload). It reloads when it is told another directory, and that directory
// becomes the process's current directory. `veranderd` fires when the
// highlight changes and after every reload.
class Bestandenlijst : public QListWidget {
    Q_OBJECT
public:
    // Shows the process's current directory.
    explicit Bestandenlijst(const QString& masker, QWidget* ouder = nullptr);

    QString map() const { return map_; }
    void zetMap(const QString& map);

    // The highlighted entry's row, or -1.
    int gekozen() const;
    // The highlighted file's full path; empty when none is highlighted.
    QString bestandsNaam() const;

    static constexpr int regelHoogte = 13;

signals:
    void veranderd();
    void dubbelklik();

protected:
    void mouseDoubleClickEvent(QMouseEvent* gebeurtenis) override;

private:
    void herlaad();

    QString masker_;
    QString map_;
    bool herladen_ = false;
};

} // namespace tijdweg
