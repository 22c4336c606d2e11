// The app library's anchor: the subsystem folders add their sources beside it.
namespace folimo {
const char* AppLibraryName() { return "folimo_app"; }
}  // namespace folimo
