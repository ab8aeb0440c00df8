#pragma once

// Makes the framework's own controls known to assistive technology: a picture
// is a graphic and a panel a pane holding the controls on it, each named by
// what its form sets on it. Installed once, by the first picture or panel made.
void InstallFrameworkAccessibility();
