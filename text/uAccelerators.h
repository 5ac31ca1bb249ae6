// Accelerator letters for the items of one menu, so that Alt and a letter reach every item.
#pragma once

#include <QStringList>

// The captions of one menu with a "&" before a letter or digit no other item of it uses. A mark
// a caption brings is kept unless an earlier item has its letter; the others take the first free
// letter that starts a word, else any free letter, and an earlier item moves to another of its
// letters when that lets a later one have a letter at all. A caption left without a letter, and
// an empty one, stay as they are. "&&" is a plain "&" throughout.
QStringList AddAccelerators(const QStringList& Captions);
