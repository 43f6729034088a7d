# The window layer calls Xlib itself for its X error guard, to ask the server which keys are held, and
# to ask for full screen again after an unmap SDL misses (src/platform/ui/x11_error_guard.cpp,
# x11_keys.cpp, x11_unmap_notices.cpp).
find_package(X11 REQUIRED)
target_link_libraries(gridbrawl_platform_ui PUBLIC X11::X11)
