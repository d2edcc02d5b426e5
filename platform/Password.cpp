/*
 * Stores and checks passwords as PBKDF2-HMAC-SHA-256 hashes in the text form marker, iteration
 * count, base64 salt and base64 key joined by "$". HashPassword draws a random salt, derives the
 * key with Pbkdf2Sha256 and writes that text. PasswordMatches parses the text back, derives a key
 * from the typed password with the same salt and count, and compares the two byte by byte.
 * Pbkdf2Sha256 makes the first HMAC of each block with Qt's HMAC, then reruns the remaining rounds
 * on SHA-256 states already past the key blocks, using the local compression function.
 */
#include "platform/Password.h"

#include <QCryptographicHash>
#include <QList>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

#include <array>

namespace platform {

namespace {

// Both HashPassword's output and IsPasswordHash's test start with this text, so a stored value
// without it counts as a plain password.
const QLatin1String kMarker("$pbkdf2-sha256$");
constexpr int kSaltBytes = 16;
constexpr int kKeyBytes = 32;
// A damaged file must not make the login hang on one account.
constexpr int kMaxIterations = 1000000;

// The three fields parsed from a stored hash, filled by Parse in order: iterations, salt, key.
struct ParsedHash {
    int iterations = 0;
    QByteArray salt;
    QByteArray key;
};

// Splits what follows the marker at "$" into exactly three parts, for example "1000", a salt and a
// key. It fails on a count outside 1 to kMaxIterations, or on an empty or undecodable salt or key.
bool Parse(const QString &stored, ParsedHash &out)
{
    if (!stored.startsWith(kMarker))
        return false;
    const QList<QStringView> parts = QStringView(stored).mid(kMarker.size()).split(u'$');
    if (parts.size() != 3)
        return false;
    bool ok = false;
    out.iterations = parts[0].toInt(&ok);
    if (!ok || out.iterations < 1 || out.iterations > kMaxIterations)
        return false;
    const auto decode = [](QStringView text, QByteArray &bytes) {
        auto result = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        bytes = *result;
        return bool(result) && !bytes.isEmpty();
    };
    // A shortened key would let a short guess through.
    return decode(parts[1], out.salt) && decode(parts[2], out.key) && out.key.size() == kKeyBytes;
}

bool SameBytes(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    // Every byte pair is ORed into diff, so the loop runs over the whole length however early the
    // bytes differ.
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace

namespace {

// SHA-256 over whole 64-byte blocks, so that HMAC's inner and outer key
// blocks are hashed once and every iteration costs two compressions: the
// login checks each user's password on every key press.
struct Sha256State {
    // The starting hash words each fresh state begins from; Compress adds into them block by
    // block.
    std::array<quint32, 8> h{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                             0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
};

constexpr std::array<quint32, 64> kRound = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

inline quint32 Rotr(quint32 x, int n) { return (x >> n) | (x << (32 - n)); }

void Compress(Sha256State &state, const quint32 *block)
{
    quint32 w[64];
    for (int i = 0; i < 16; ++i)
        w[i] = block[i];
    // Stretches the 16 block words to the 64 words the rounds consume, each built from four
    // earlier ones.
    for (int i = 16; i < 64; ++i) {
        const quint32 s0 = Rotr(w[i - 15], 7) ^ Rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const quint32 s1 = Rotr(w[i - 2], 17) ^ Rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    quint32 a = state.h[0], b = state.h[1], c = state.h[2], d = state.h[3];
    quint32 e = state.h[4], f = state.h[5], g = state.h[6], h = state.h[7];
    for (int i = 0; i < 64; ++i) {
        const quint32 t1 = h + (Rotr(e, 6) ^ Rotr(e, 11) ^ Rotr(e, 25)) + ((e & f) ^ (~e & g)) + kRound[size_t(i)] + w[i];
        const quint32 t2 = (Rotr(a, 2) ^ Rotr(a, 13) ^ Rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    // The round results are added to the incoming state rather than replacing it, which is what
    // lets prepared pad states be copied and continued.
    state.h[0] += a; state.h[1] += b; state.h[2] += c; state.h[3] += d;
    state.h[4] += e; state.h[5] += f; state.h[6] += g; state.h[7] += h;
}

// One key block XORed with pad, as big-endian words.
void PadBlock(const QByteArray &key, char pad, quint32 *block)
{
    // Bytes past the key's end are zero before the XOR, so a key shorter than 64 bytes is padded
    // to the full block.
    unsigned char bytes[64];
    for (int i = 0; i < 64; ++i)
        bytes[i] = static_cast<unsigned char>((i < key.size() ? key[i] : 0) ^ pad);
    for (int i = 0; i < 16; ++i)
        block[i] = quint32(bytes[4 * i]) << 24 | quint32(bytes[4 * i + 1]) << 16 | quint32(bytes[4 * i + 2]) << 8 |
                   bytes[4 * i + 3];
}

// HMAC of a 32-byte message (as 8 words) from the prepared pad states.
void HmacOfDigest(const Sha256State &inner, const Sha256State &outer, const quint32 *message, quint32 *out)
{
    // A 32-byte message after a 64-byte key block: padding and the length
    // of 96 bytes (768 bits) fill the rest of the one block.
    quint32 block[16] = {};
    // The message is copied into block first, so out may be the same array as message, as
    // Pbkdf2Sha256 passes it.
    for (int i = 0; i < 8; ++i)
        block[i] = message[i];
    block[8] = 0x80000000u;
    block[15] = 768;
    Sha256State s = inner;
    Compress(s, block);
    // The outer hash also takes a 32-byte message after a 64-byte block, so the padding word and
    // the 768-bit length already in block serve again.
    for (int i = 0; i < 8; ++i)
        block[i] = s.h[size_t(i)];
    Sha256State o = outer;
    Compress(o, block);
    for (int i = 0; i < 8; ++i)
        out[i] = o.h[size_t(i)];
}

} // namespace

QByteArray Pbkdf2Sha256(const QByteArray &password, const QByteArray &salt, int iterations, int length)
{
    // A password over 64 bytes is replaced by its 32-byte SHA-256 digest before the pad blocks are
    // built, so PadBlock never sees more than 64 bytes.
    const QByteArray key = password.size() > 64 ? QCryptographicHash::hash(password, QCryptographicHash::Sha256)
                                                : password;
    quint32 block[16];
    Sha256State inner, outer;
    PadBlock(key, 0x36, block);
    Compress(inner, block);
    PadBlock(key, 0x5c, block);
    Compress(outer, block);

    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
    QByteArray out;
    // Each pass yields 32 bytes for a block index starting at 1; a length of 40 takes two passes,
    // 64 bytes, cut to 40 on return.
    for (quint32 index = 1; out.size() < length; ++index) {
        // The first round takes the salt, of any length.
        const char be[4] = {char(index >> 24), char(index >> 16), char(index >> 8), char(index)};
        mac.reset();
        mac.addData(salt);
        mac.addData(be, 4);
        const QByteArray first = mac.result();
        quint32 u[8], t[8];
        for (int i = 0; i < 8; ++i)
            u[i] = quint32(uchar(first[4 * i])) << 24 | quint32(uchar(first[4 * i + 1])) << 16 |
                   quint32(uchar(first[4 * i + 2])) << 8 | uchar(first[4 * i + 3]);
        std::copy(u, u + 8, t);
        // t starts as the first HMAC and takes each later one XORed in; with iterations 1 the loop
        // never runs and t is the first HMAC alone.
        for (int n = 1; n < iterations; ++n) {
            HmacOfDigest(inner, outer, u, u);
            for (int i = 0; i < 8; ++i)
                t[i] ^= u[i];
        }
        for (int i = 0; i < 8; ++i)
            for (int k = 3; k >= 0; --k)
                out += char(t[i] >> (8 * k));
    }
    return out.left(length);
}

QString HashPassword(const QString &plain, int iterations)
{
    // An empty password gives an empty text, which KeptPassword and PasswordMatches treat as no
    // password.
    if (plain.isEmpty())
        return {};
    // Four 32-bit words fill the 16 salt bytes taken from the system generator.
    std::array<quint32, kSaltBytes / 4> words;
    QRandomGenerator::system()->generate(words.begin(), words.end());
    const QByteArray salt(reinterpret_cast<const char *>(words.data()), kSaltBytes);
    const QByteArray key = Pbkdf2Sha256(plain.toUtf8(), salt, iterations, kKeyBytes);
    return kMarker + QString::number(iterations) + u'$' + QString::fromLatin1(salt.toBase64()) + u'$' +
           QString::fromLatin1(key.toBase64());
}

bool IsPasswordHash(const QString &stored) { return stored.startsWith(kMarker); }

QString KeptPassword(const QString &stored)
{
    // Empty and already hashed values are kept as they are, so calling this on its own result
    // never hashes twice.
    return stored.isEmpty() || IsPasswordHash(stored) ? stored : HashPassword(stored);
}

bool PasswordMatches(const QString &typed, const QString &stored)
{
    if (typed.isEmpty() || stored.isEmpty())
        return false;
    // A stored value without the marker is a plain password, compared directly as text.
    if (!IsPasswordHash(stored))
        return typed == stored;
    ParsedHash hash;
    if (!Parse(stored, hash))
        return false; // a damaged hash lets nobody in
    return SameBytes(Pbkdf2Sha256(typed.toUtf8(), hash.salt, hash.iterations, kKeyBytes), hash.key);
}

} // namespace platform
