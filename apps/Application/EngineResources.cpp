// The resource block that the designer's builder patches in each generated
// program's copy of this program: the version texts and the window icon.
// It is constant data of the program file; nothing refers to it by name.

#include "platform/ImageResources.h"

[[gnu::used]] constinit const platform::ResourceBlock EngineResourceBlock = platform::DefaultResourceBlock();
