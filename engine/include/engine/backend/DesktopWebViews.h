// DesktopWebViews: real web pages for a desktop host's window, through WebKitGTK.
//
// Each web view is an undecorated GTK window kept over the game window at its margins;
// the GTK main context is pumped from the frame loop. GTK starts with the first view, so
// a game that shows no page never pays for it. WebKitGTK is an optional dependency: a
// build without it keeps the stand-ins.
#pragma once

namespace engine {

class HostServiceSet;

// Installs the web views through the host's `services`, kept over the window of the
// current GL context. False, leaving the stand-ins, when the build has no WebKitGTK or
// there is no such window.
bool InstallDesktopWebViews(HostServiceSet& services);

}  // namespace engine
