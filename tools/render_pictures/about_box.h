// The about box's pictures: one designed box cut into the pieces its controls show.
#pragma once

#include <QImage>

class PictureSet;

void renderAboutBox(PictureSet& pictures);
// The whole box as designed, at one pixel per logical pixel: what its pictures show together.
QImage aboutBoxDesign();
