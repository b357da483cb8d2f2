// The toolkit call that makes a menu picture show is found at run time in
// the toolkit the library loaded: the build has no toolkit headers, and a
// toolkit without the call leaves the pictures to the desktop's setting.
#include "gui/main/menu_pictures.h"

#include <wx/menu.h>

#include <dlfcn.h>

namespace {

using set_fn = void (*)(GtkWidget*, int);
using get_fn = int (*)(GtkWidget*);
using type_fn = unsigned long (*)();
using is_a_fn = int (*)(void*, unsigned long);

template <class F>
F toolkit_call(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
}

// The item's toolkit widget when it is one that carries a picture.
GtkWidget* picture_widget(const wxMenuItem* item) {
  static const auto image_item_type = toolkit_call<type_fn>("gtk_image_menu_item_get_type");
  static const auto is_a = toolkit_call<is_a_fn>("g_type_check_instance_is_a");
  GtkWidget* w = item ? item->GetMenuItem() : nullptr;
  if (!w || !image_item_type || !is_a || !is_a(w, image_item_type())) return nullptr;
  return w;
}

}  // namespace

void always_show_picture(wxMenuItem* item) {
  static const auto set = toolkit_call<set_fn>("gtk_image_menu_item_set_always_show_image");
  if (!set || !item || !item->GetBitmap().IsOk()) return;
  if (GtkWidget* w = picture_widget(item)) set(w, 1);
}

void always_show_pictures(wxMenu* menu) {
  if (!menu) return;
  for (wxMenuItem* item : menu->GetMenuItems()) {
    always_show_picture(item);
    if (item->GetSubMenu()) always_show_pictures(item->GetSubMenu());
  }
}

bool picture_always_shown(const wxMenuItem* item) {
  static const auto get = toolkit_call<get_fn>("gtk_image_menu_item_get_always_show_image");
  GtkWidget* w = picture_widget(item);
  return w && get && get(w) != 0;
}
