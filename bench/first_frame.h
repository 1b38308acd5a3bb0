// Ends the event loop once a window has drawn its first frame, so that a start-up benchmark
// measures a whole process from its start to that frame and back out.
#pragma once

class QWidget;

// Ends the event loop with 0 after the window's first frame, or with 1 if none comes in 30 s.
void quitAfterFirstFrame(QWidget& window);
