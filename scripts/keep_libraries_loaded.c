/* Preloaded by scripts/sanitize.sh: libraries loaded at run time (Mesa's driver, which
 * libGLX loads and unloads) stay mapped until the process ends. LeakSanitizer looks
 * for leaks after that unloading; a library already gone shows its allocations as
 * "<unknown module>", which no suppression can name, and the memory its globals still
 * pointed to as lost. Kept mapped, each leak names its library. */
int dlclose(void* handle) {
    (void)handle;
    return 0;
}
