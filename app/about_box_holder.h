// The program's one reference to the about box: the box is created hidden at program start,
// shown from the configuration windows' menus, and destroyed when closed, to be created again
// at the next showing.
#pragma once

namespace app {

class TAboutBox;

// Creates the hidden about box unless one exists. Called once at program start.
void createAboutBox();

// Shows the about box, creating it first if there is none, and brings it to the front.
void showAboutBox();

// The about box that exists, or nullptr.
TAboutBox* aboutBox();

} // namespace app
