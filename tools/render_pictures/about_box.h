// The about box's pictures: one designed box cut into the pieces its controls show.
#pragma once

class PictureSet;

void renderAboutBox(PictureSet& pictures);
