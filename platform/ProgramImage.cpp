/*
 * Measures how many leading bytes a 64-bit little-endian ELF image covers, by taking the furthest
 * end of its header tables, segments and file-backed sections; anything after that end is appended
 * data.
 */
#include "platform/ProgramImage.h"

#include <elf.h>

#include <cstring>

namespace platform {

namespace {

template <typename T> bool readAt(QByteArrayView bytes, quint64 offset, T *out)
{
    // Tests the room left after offset instead of adding sizeof(T) to offset, so a huge offset
    // from a corrupt header cannot wrap round and pass.
    if (offset > quint64(bytes.size()) || sizeof(T) > quint64(bytes.size()) - offset)
        return false;
    std::memcpy(out, bytes.data() + offset, sizeof(T));
    return true;
}

} // namespace

qint64 ExecutableImageLength(QByteArrayView bytes)
{
    Elf64_Ehdr eh;
    if (!readAt(bytes, 0, &eh) || std::memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0 ||
        eh.e_ident[EI_CLASS] != ELFCLASS64 || eh.e_ident[EI_DATA] != ELFDATA2LSB)
        return 0;

    quint64 end = sizeof(Elf64_Ehdr);
    auto extend = [&end](quint64 offset, quint64 size) {
        // A span whose end wraps round is ignored.
        if (offset + size >= offset && offset + size > end)
            end = offset + size;
    };
    extend(eh.e_phoff, quint64(eh.e_phnum) * eh.e_phentsize);
    extend(eh.e_shoff, quint64(eh.e_shnum) * eh.e_shentsize);

    for (quint64 i = 0; i < eh.e_phnum; ++i) {
        Elf64_Phdr ph;
        if (!readAt(bytes, eh.e_phoff + i * eh.e_phentsize, &ph))
            break;
        extend(ph.p_offset, ph.p_filesz);
    }
    for (quint64 i = 0; i < eh.e_shnum; ++i) {
        Elf64_Shdr sh;
        if (!readAt(bytes, eh.e_shoff + i * eh.e_shentsize, &sh))
            break;
        // NOBITS sections occupy no bytes in the file, so they cannot extend the image.
        if (sh.sh_type != SHT_NOBITS)
            extend(sh.sh_offset, sh.sh_size);
    }
    // A truncated file whose tables reach past its bytes answers 0, as a non-image does.
    return end > quint64(bytes.size()) ? 0 : qint64(end);
}

} // namespace platform
