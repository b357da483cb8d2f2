#pragma once
// Menu pictures that always show. GTK leaves the pictures of menu items
// out unless the desktop turns them on (gtk-menu-images), but some items
// say what they do only through their picture: the colour items of the
// grid menu, the window icons of the KEMRA menu.
class wxMenu;
class wxMenuItem;

// The item's picture shows whatever the desktop's setting; an item without
// a picture is left alone.
void always_show_picture(wxMenuItem* item);
// The same for every item of the menu and of its submenus.
void always_show_pictures(wxMenu* menu);
// True when the item's picture shows whatever the desktop's setting.
bool picture_always_shown(const wxMenuItem* item);
