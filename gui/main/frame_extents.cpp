/*
 * Watches show events across the whole program and switches one bit of a top-level window's GDK
 * event mask, on when it shows and off when it hides. The filter registers itself in its
 * constructor and unregisters in its destructor, so whether g_keeper holds an object is the whole
 * on/off state. Outside GTK the filter still runs, but hear_frame does nothing.
 */
#include "gui/main/frame_extents.h"

#include <wx/event.h>
#include <wx/eventfilter.h>
#include <wx/toplevel.h>

#include <memory>

#ifdef __WXGTK__
// Debian ships the toolkit without its development files; these are the
// toolkit's own calls, as its documentation gives them.
extern "C" {
struct _GdkWindow;
_GdkWindow* gtk_widget_get_window(GtkWidget*);
int gdk_window_get_events(_GdkWindow*);
void gdk_window_set_events(_GdkWindow*, int);
}
#endif

namespace {

#ifdef __WXGTK__
constexpr int GDK_PROPERTY_CHANGE_MASK = 1 << 16;  // the frame is told as a property change

void hear_frame(wxTopLevelWindow* w, bool hear) {
  // A window without a widget or a GDK window has no event mask yet and is left alone.
  _GdkWindow* gw = w->GetHandle() ? gtk_widget_get_window(w->GetHandle()) : nullptr;
  if (!gw) return;
  const int events = gdk_window_get_events(gw);
  gdk_window_set_events(gw, hear ? events | GDK_PROPERTY_CHANGE_MASK : events & ~GDK_PROPERTY_CHANGE_MASK);
}
#else
void hear_frame(wxTopLevelWindow*, bool) {}
#endif

class frame_guess_keeper : public wxEventFilter {
 public:
  frame_guess_keeper() { wxEvtHandler::AddFilter(this); }
  ~frame_guess_keeper() override { wxEvtHandler::RemoveFilter(this); }
  int FilterEvent(wxEvent& e) override {
    if (e.GetEventType() != wxEVT_SHOW) return Event_Skip;
    if (auto* w = dynamic_cast<wxTopLevelWindow*>(e.GetEventObject()))
      hear_frame(w, static_cast<wxShowEvent&>(e).IsShown());
    // Event_Skip lets the event go on to its normal handlers.
    return Event_Skip;
  }
};

std::unique_ptr<frame_guess_keeper> g_keeper;

}  // namespace

void keep_frame_guesses() {
  if (!g_keeper) g_keeper = std::make_unique<frame_guess_keeper>();
}

void release_frame_guesses() { g_keeper.reset(); }
