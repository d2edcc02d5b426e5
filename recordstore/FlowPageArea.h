#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <vector>

namespace recordstore {

// The flow page's free labels and pictures as one record keeps them, in the
// 10,000-byte area near the record's end. Numbers are signed 32-bit,
// little-endian; positions and sizes in whole twips.
//
//   area + 0        4        L: label entries that follow
//   area + 4        20 + n   each label entry:
//                              0  1  page (0 to 4), as a byte
//                              1  1  style: bold 1 + italic 10 + underline 100
//                              2  1  font size in whole points
//                              3  1  alignment: 0 left, 1 right, 2 centred
//                              4  4  n, the caption's length
//                              8  n  the caption
//                            8+n  4  fore colour, red in the lowest byte
//                           12+n  4  left
//                           16+n  4  top
//   after labels    4        P: picture entries that follow
//   then            25       each picture entry:
//                              0  1  page, one digit character "0" to "4"
//                              1  4  left      5  4  top
//                              9  4  width    13  4  height
//                             17  4  picture number (the image Images/<n>.gif)
//                             21  4  the record the picture links to
//   rest                     spaces, as the record was cleared
//
// Entries that would not fit within the record, with the counts after
// them, are left out.
struct FlowLabelEntry {
    int page = 0;
    int style = 0;
    int fontSize = 0;
    int alignment = 0;
    QByteArray caption; // one byte a character
    qint32 foreColor = 0;
    qint32 left = 0;
    qint32 top = 0;
    bool operator==(const FlowLabelEntry &) const = default;
};

struct FlowPictureEntry {
    int page = 0;
    qint32 left = 0, top = 0, width = 0, height = 0;
    qint32 pictureNumber = 0;
    qint32 recordRef = 0;
    bool operator==(const FlowPictureEntry &) const = default;
};

struct FlowPageArea {
    std::vector<FlowLabelEntry> labels;
    std::vector<FlowPictureEntry> pictures;
};

// Writes area into record at the 1-based position areaOffset; returns how
// many labels and pictures fitted.
struct FlowWriteCount {
    int labels = 0;
    int pictures = 0;
};
FlowWriteCount WriteFlowPageArea(QByteArray &record, int areaOffset, const FlowPageArea &area);

// Reads the area at the 1-based position areaOffset. Counts and lengths
// that run past the record throw RuntimeError 62: the area is damaged.
FlowPageArea ReadFlowPageArea(QByteArrayView record, int areaOffset);

// Bytes an area takes with the given entries: both counts, 20 + n for each
// label (n its caption's bytes, captionBytes all of them together) and 25
// for each picture.
qint64 FlowAreaBytes(int labels, qint64 captionBytes, int pictures);

// The style byte and back.
int FlowStyle(bool bold, bool italic, bool underline);
void DecodeFlowStyle(int style, bool *bold, bool *italic, bool *underline);

} // namespace recordstore
