// The owner of a reference to a COM object.
#pragma once

#include <windows.h>

#include <wrl/client.h>

namespace base {

// Constructing from a raw pointer adds a reference; Attach() takes one over. Fill it with
// IID_PPV_ARGS(&pointer) or GetAddressOf(), read it with Get(), query it with As().
using Microsoft::WRL::ComPtr;

}  // namespace base
