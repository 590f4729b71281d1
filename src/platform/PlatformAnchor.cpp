// Gives the library a source while its two halves are filled in.
namespace lumivant::platform {
int anchor() { return 0; }
} // namespace lumivant::platform
