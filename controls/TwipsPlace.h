#pragma once

#include <QRect>
#include <QRectF>

#include <optional>

namespace controls {

// The twips a control was last given and the pixels they gave it.
struct TwipsPlace {
    QRectF twips;
    QRect pixels;
};

// A control that keeps its twips on itself: the record page's controls,
// made by the thousand, are placed without a property lookup each.
class TwipsPlaced {
public:
    virtual ~TwipsPlaced() = default;
    std::optional<TwipsPlace> twipsPlace;
};

} // namespace controls
