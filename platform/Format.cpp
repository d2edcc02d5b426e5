#include "platform/Format.h"
// Implementation follows.
