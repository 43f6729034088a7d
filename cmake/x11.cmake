# The window layer calls Xlib itself for its X error guard and to ask the server which keys are held
# (src/platform/ui/x11_error_guard.cpp, x11_keys.cpp).
find_package(X11 REQUIRED)
target_link_libraries(gridbrawl_platform_ui PUBLIC X11::X11)
