// The part of a skin file that makes no controls: the root's attributes, and fonts, colours and classes.
#pragma once

#include "ui/resources/xml_markup.h"

namespace ui {

class Window;

// True for the elements that declare something.
bool IsDeclaration(const XmlMarkupNode& element);

// A "Global" root fills the global manager's tables, a "Window" root sets up `window`. Any other declares nothing.
void ApplyDeclarations(const XmlMarkupNode& root, Window& window);

}  // namespace ui
