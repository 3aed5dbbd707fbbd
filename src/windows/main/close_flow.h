// Takes the user's wish to close the main window to an exit, to the tray, or nowhere.
#pragma once

namespace MainComponents {

// Asks first when an exit would interrupt work and, once on the first run, what closing should mean.
void RequestClose();

}  // namespace MainComponents
