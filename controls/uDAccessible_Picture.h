// The picture control as assistive technology sees it: a graphic with a description of what
// it shows and, as its value and text, the read-out at the keyboard cursor.
#pragma once

class QAccessibleInterface;
class TDImage;

QAccessibleInterface* NewPictureAccessible(TDImage* Image);
