// SDL's browser code calls two runtime functions by name, which the linker cannot see;
// this entry depends on them, and the build always includes it, so they stay.
mergeInto(LibraryManager.library, {
  pr_keep_sdl_runtime__deps: ['$autoResumeAudioContext', '$dynCall'],
  pr_keep_sdl_runtime: function () {},
});
