#pragma once

#include <QPoint>

namespace engine {

// What the flow page's resize handle, caption editor, formatting strip and
// Delete act on: a free label or picture of the shown record (by its
// element), or one of the design's own labels (Title 6 and up), whose
// caption the editor changes too.
struct FlowItem {
    enum Kind { None, Label, Picture, DesignLabel };
    Kind kind = None;
    int index = 0;

    bool isFlowItem() const { return kind == Label || kind == Picture; }
    bool operator==(const FlowItem &) const = default;
};

// The flow page's tool state, shared by the record page and its tool
// window, and the page's own drag and grid state.
struct FlowToolState {
    // 0 select; 1 the next press on the page adds one label; 2 each press
    // places picture FlowPictureNo.
    int FlowPageMode = 0;
    int FlowPictureNo = 0;    // 100000 + its place in the picture library; 0 none
    int FlowGridSize = 48;    // pixels, the size of a picture when it is placed
    FlowItem FlowSelection;
    QPoint FlowDragStart;     // twips, relative to the pressed object
    double FlowSnapStep = 0;  // in the grid unit (PageScaleMode); 0 no grid
    int GridChecked = -1;     // the pop-up item that carries the check mark
};

} // namespace engine
