#pragma once

#include "platform/HeldList.h"

#include <QSet>
#include <QString>

#include <vector>

namespace recordstore {

// The picture files this running copy has made in a data set's pictures
// folder that no saved record names yet: a picture inserted into the shown
// record before its save, the pictures of an import's rows before their
// block is written. They are listed, one name a line, in a hidden file of
// the folder that the copy holds while it runs (platform::HeldList). A copy
// killed before its records were saved leaves its list behind, no longer
// held; the next copy to store pictures takes it over and deletes the
// listed files that no record names (RecordStore::ClearUnsavedPictures).
// The list is a help, not a condition: where it cannot be written, the
// pictures are stored all the same.
class UnsavedPictures {
public:
    // Every list's name begins so.
    static const QString ListPrefix;

    UnsavedPictures() = default;
    ~UnsavedPictures();
    UnsavedPictures(const UnsavedPictures &) = delete;
    UnsavedPictures &operator=(const UnsavedPictures &) = delete;

    // The folder of the files made from now on, ending with "/"; the list
    // of the folder before is let go (close).
    void setFolder(const QString &folder);
    const QString &folder() const { return m_folder; }

    // A file just made under name.
    void add(const QString &name);
    // Listed files that a saved record names now, or that were deleted.
    void remove(const QStringList &names);
    bool contains(const QString &name) const { return m_names.contains(name); }
    bool isEmpty() const { return m_names.isEmpty(); }

    // Lets the list go: its file is deleted when it lists nothing, and
    // otherwise stays for the next copy to clear.
    void close();

    // What copies that ended left: their lists, held by this object until
    // they are removed (or let go, to be looked at again later), and the
    // files they name that are there and that no running copy lists.
    struct Leftovers {
        std::vector<platform::HeldList> lists;
        QSet<QString> names;
    };
    Leftovers takeLeftovers() const;

private:
    QString m_folder;
    QSet<QString> m_names;
    platform::HeldList m_list;
    bool m_listFailed = false; // the list could not be made in this folder
};

// Whether name is one the program gives the files it makes in a pictures
// folder: 8 characters, the first four of them digits ("00000042",
// "0042.gif").
bool IsMadePictureName(const QString &name);

} // namespace recordstore
