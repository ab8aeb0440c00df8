#pragma once

// Makes the labels known to assistive technology: a label is static text
// named by its caption as it is shown, a hyperlink label a link that tells
// its target and can be pressed like a click. Installed once, by the first
// label made.
void InstallLabelsAccessibility();
