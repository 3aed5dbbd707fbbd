// GDI+ with the headers that it expects before it. Slow to compile: not for public headers.
#pragma once

#include <windows.h>

#include <objidl.h>

// Keep this below the others.
#include <gdiplus.h>
