// The start window's pictures: one designed screen cut into the pieces its controls show.
#pragma once

class PictureSet;

void renderStartScreen(PictureSet& pictures);
