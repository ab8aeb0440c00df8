#pragma once

// Makes the skin's controls known to assistive technology: a skin label is
// static text named by its caption, a skin image a button described by its
// hint that can be pressed like a click. Installed once, by the first skin
// control made.
void InstallVsAccessibility();
