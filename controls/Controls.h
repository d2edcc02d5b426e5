#pragma once

// The custom controls shared by the engine and the designer.
namespace controls {
}
