#pragma once

#include "designer/model/Design.h"
#include "designer/model/DesignerState.h"

#include <QString>

#include <optional>
#include <vector>

namespace designer {

// The twelve add-object tools of the main window's tool row.
enum class AddTool {
    Label,        // `Image1`
    Field,        // `Image2`
    Memo,         // `Image3`
    Combo,        // `Image4`
    PictureField, // `Image5`
    Line,         // `Image6`
    EmailField,   // `Image7`
    Check,        // `Image8`
    Square,       // `Image9`
    Picture,      // `Image12`
    Button,       // `Image14`
    Script,       // `FrameBt`
};

// The colour palette's current colours, which new objects take.
struct PaletteColours {
    Colour Text = Black;   // the palette's text colour
    Colour Back = White;   // its background colour
    Colour Border = Black; // its border colour
};

// What a tool needs besides the design and the state.
struct ToolInputs {
    PaletteColours Colours;
    QString LabelCaption; // a new label's caption
};

// The kinds a tool brings to the front after adding, each in index order
// (a box's frame before the box, a square's shape before its handle).
enum class StackKind { Squares, Lines, Pictures, Labels, Fields, CombosWithoutFrames, Combos, Memos, Checks, Buttons };

// How the tool hands its new object to the canvas.
enum class SelectCall { None, Press, Release };

// What a tool did, for the window to show.
struct ToolOutcome {
    bool Added = false;
    int Kind = KindNone;
    int Index = 0;
    // A refusal's message: a text table entry, or a fixed text.
    int MessageEntry = 0;
    QString MessageText;
    // The earlier tool's object that was never dropped and is now hidden
    // (kind and index); set when the preview was pending.
    bool PreviewCleared = false;
    std::optional<std::pair<int, int>> PreviewHidden;
    std::vector<StackKind> Restack;
    SelectCall Select = SelectCall::None;
    // The memo tool brings these to the front again after its select call.
    std::vector<StackKind> RestackAfterSelect;
};

// Adds one object with a tool, or refuses when the kind is full. The
// caller has ended a running area selection. The new object starts where
// nothing of its kind on the current page covers it (lines excepted).
ToolOutcome AddObject(Design &design, DesignerState &state, AddTool tool, const ToolInputs &inputs);

// Hides the object the armed tool added and that was never dropped: the
// selected element of the armed tool's kind. It stays in the design.
// Returns its kind and index, or nothing for a tool without one.
std::optional<std::pair<int, int>> HideToolPreview(Design &design, const DesignerState &state);

// The members a restack brings to the front, in order.
std::vector<GroupMember> StackMembers(const Design &design, const std::vector<StackKind> &kinds);

// The default look of a new element of a kind: a copy of the kind's
// element 0 that keeps what slot n holds in the kind's tables.
void LoadElement(Design &design, int kind, int n);

} // namespace designer
