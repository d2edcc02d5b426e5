#include "recordstore/UnsavedPictures.h"

#include "platform/Files.h"
#include "platform/RuntimeError.h"

namespace recordstore {

// Hidden, so no file list of the program shows it, and named apart from
// the hidden files a file being replaced is written under.
const QString UnsavedPictures::ListPrefix = QStringLiteral(".unsaved-pictures-");

bool IsMadePictureName(const QString &name)
{
    if (name.size() != 8 || !platform::IsBareFileName(name))
        return false;
    for (int k = 0; k < 4; ++k)
        if (name[k] < u'0' || name[k] > u'9')
            return false;
    return true;
}

UnsavedPictures::~UnsavedPictures()
{
    close();
}

void UnsavedPictures::setFolder(const QString &folder)
{
    if (folder == m_folder)
        return;
    close();
    m_folder = folder;
}

void UnsavedPictures::add(const QString &name)
{
    m_names.insert(name);
    if (m_folder.isEmpty())
        return;
    try {
        if (!m_list.isOpen() && !m_listFailed)
            m_list.create(m_folder, ListPrefix);
        if (m_list.isOpen())
            m_list.append(name);
    } catch (const platform::RuntimeError &) {
        // A folder this copy may write pictures into but not its list (or
        // a full disk, which the picture's own write will tell): the
        // pictures are stored without it.
        m_listFailed = !m_list.isOpen();
    }
}

void UnsavedPictures::remove(const QStringList &names)
{
    qsizetype removed = 0;
    for (const QString &name : names)
        removed += m_names.remove(name) ? 1 : 0;
    if (removed == 0 || !m_list.isOpen())
        return;
    try {
        m_list.replace(m_names.values());
    } catch (const platform::RuntimeError &) {
        // The names stay listed: a clearing copy finds them named.
    }
}

void UnsavedPictures::close()
{
    if (m_list.isOpen()) {
        if (m_names.isEmpty())
            m_list.remove();
        else
            m_list.close();
    }
    m_names.clear();
    m_listFailed = false;
}

UnsavedPictures::Leftovers UnsavedPictures::takeLeftovers() const
{
    Leftovers out;
    if (m_folder.isEmpty())
        return out;
    QStringList listed;
    QSet<QString> running;
    for (const QString &path : platform::EntriesStartingWith(m_folder, ListPrefix)) {
        if (path == m_list.path())
            continue;
        platform::HeldList list;
        if (!list.takeOver(path)) {
            // A running copy's: what it lists may be named by its records soon.
            for (const QString &name : platform::HeldList::Read(path))
                running.insert(name);
            continue;
        }
        try {
            listed += list.lines();
        } catch (const platform::RuntimeError &) {
            continue; // unreadable now: let go, and looked at another time
        }
        out.lists.push_back(std::move(list));
    }
    for (const QString &name : listed)
        if (IsMadePictureName(name) && !running.contains(name) && !m_names.contains(name) &&
            platform::FileInFolder(m_folder, name) == platform::FolderFile::Plain)
            out.names.insert(name);
    return out;
}

} // namespace recordstore
