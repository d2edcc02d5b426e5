#pragma once

// The design's fixed table sizes, shared by the designer's model and the
// engine's tables: the highest index each object kind may use, and the pages.
namespace platform::sizes {

constexpr int MaxFieldIndex = 2000;
constexpr int MaxComboIndex = 2000;
constexpr int MaxCheckIndex = 2000;
constexpr int MaxButtonIndex = 2000;
constexpr int MaxScriptIndex = 2000;
constexpr int MaxMemoIndex = 500;
constexpr int MaxPictureIndex = 500;
constexpr int MaxLabelIndex = 5000;
constexpr int MaxLineIndex = 5000;
constexpr int MaxSquareIndex = 5000;
constexpr int PageCount = 5;

} // namespace platform::sizes
