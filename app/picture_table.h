// Windows made of pictures: each picture placed from a row of a table, and the clickable ones
// made buttons or links that call a handler of their window.
#pragma once

#include "platform/controls/picture.h"

#include <QString>

#include <span>

namespace app {

template <typename Window>
struct PicturePlace {
    const char* name; // the object name, and the picture's file name without ".jpg"
    int left;
    int top;
    void (Window::*onClick)() = nullptr; // null: the picture does nothing
    platform::Picture::Role role = platform::Picture::Role::Button;
    // What a screen reader says for a clickable picture: the prefix, then the name.
    const char* spokenPrefix = "";
    const char* spokenName = "";
};

// Places the pictures of the resource folder in the table's order, so that a later picture lies
// over an earlier one where they touch.
template <typename Window>
void addPictures(Window* window, QWidget* parent, const char* folder, std::span<const PicturePlace<Window>> places)
{
    for (const PicturePlace<Window>& place : places) {
        const QString name = QString::fromLatin1(place.name);
        const QString path = QStringLiteral(":/%1/%2.jpg").arg(QString::fromLatin1(folder), name);
        auto* picture = new platform::Picture(path, {place.left, place.top}, parent);
        picture->setObjectName(name);
        if (place.onClick) {
            picture->makeClickable(place.role,
                                   QString::fromUtf8(place.spokenPrefix) + QString::fromUtf8(place.spokenName));
            QObject::connect(picture, &platform::Picture::clicked, window, place.onClick);
        }
    }
}

} // namespace app
