# The framework's sources by concern, for its two libraries and for the fuzz
# projects, which build some of them on their own:
#   core/      the application, errors, events and the hand-over to the main thread
#   io/        byte and file streams, locks, file times, atomic replace, system paths
#   text/      code page, conversions, encoding detection, profile text
#   paint/     colour, fonts and font resources, rectangles, bevels, text drawing and fitting,
#              the caption every label measures, places and draws
#   bitmap/    the bitmap, its BMP codec, colour keying
#   controls/  the control base and the framework's controls, cursors, hints, form drag,
#              accessibility
#   screen/    the frame presenter, the screen copier, the window's shape and move: every
#              X11 call
# The errors, the hand-over to the main thread, io/ and text/ need QtCore alone
# (ORVALIA_FRAMEWORK_CORE_SOURCES); the rest needs Qt Widgets
# (ORVALIA_FRAMEWORK_GUI_SOURCES).
set(ORVALIA_FRAMEWORK_CORE_SOURCES
    core/errortext.h core/errortext.cpp
    core/events.h
    core/exceptions.h
    core/mainthreadcall.h core/mainthreadcall.cpp
    core/systemerror.h core/systemerror.cpp
    io/bytestream.h io/bytestream.cpp
    io/filelock.h io/filelock.cpp
    io/filestream.h io/filestream.cpp
    io/filetimes.h io/filetimes.cpp
    io/replacefile.h io/replacefile.cpp
    io/systempaths.h io/systempaths.cpp
    text/ansi.h text/ansi.cpp
    text/convert.h text/convert.cpp
    text/profiletext.h text/profiletext.cpp
    text/textencoding.h text/textencoding.cpp)
set(ORVALIA_FRAMEWORK_GUI_SOURCES
    core/application.h core/application.cpp
    paint/alignment.h
    paint/bevel.h paint/bevel.cpp
    paint/bidimode.h
    paint/caption.h paint/caption.cpp
    paint/color.h paint/color.cpp
    paint/devicepixels.h paint/devicepixels.cpp
    paint/drawtext.h paint/drawtext.cpp
    paint/fittext.h paint/fittext.cpp
    paint/font.h paint/font.cpp
    paint/fontresources.h paint/fontresources.cpp
    paint/rect.h
    bitmap/bitmap.h bitmap/bitmap.cpp
    bitmap/bmpcodec.h bitmap/bmpcodec.cpp
    bitmap/colorkey.h bitmap/colorkey.cpp
    controls/control.h controls/control.cpp
    controls/controlalign.h controls/controlalign.cpp
    controls/controlbidi.cpp
    controls/controldrag.h controls/controldrag.cpp
    controls/cursorguard.h controls/cursorguard.cpp
    controls/cursors.h controls/cursors.cpp
    controls/customlabel.h controls/customlabel.cpp
    controls/custompanel.h controls/custompanel.cpp
    controls/formdrag.h controls/formdrag.cpp
    controls/frameworkaccessible.h controls/frameworkaccessible.cpp
    controls/graphiccontrol.h controls/graphiccontrol.cpp
    controls/hints.h controls/hints.cpp
    controls/image.h controls/image.cpp
    controls/parentlook.h controls/parentlook.cpp
    screen/framepresenter.h screen/framepresenter.cpp
    screen/screencopier.h screen/screencopier.cpp
    screen/windowmove.h screen/windowmove.cpp
    screen/windowshape.h screen/windowshape.cpp)
list(TRANSFORM ORVALIA_FRAMEWORK_CORE_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
list(TRANSFORM ORVALIA_FRAMEWORK_GUI_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
