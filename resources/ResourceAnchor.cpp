// The resource library's compiled-in files are registered by generated code; this unit
// only gives the library a source of its own.
namespace lumivant::resources {
int anchor() {
    return 0;
}
} // namespace lumivant::resources
