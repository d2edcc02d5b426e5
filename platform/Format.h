#pragma once

// The display forms and readings of numbers and dates, and proper case:
// one include for callers that use several of them.
#include "platform/DateFormat.h"
#include "platform/DateReading.h"
#include "platform/NumberFormat.h"
#include "platform/NumberReading.h"
#include "platform/TextCase.h"
