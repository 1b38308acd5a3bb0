// Tool bar and menu pictures, the program icon and the order window icon.
#pragma once

class PictureSet;

void renderToolBarPictures(PictureSet& pictures);
void renderMenuPictures(PictureSet& pictures);
void renderIcons(PictureSet& pictures);
