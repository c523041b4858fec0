# A garage session in the game window: idle, a full rev until the stamina
# runs out, release. Each step leaves a screenshot in the working directory.
frames 90
screenshot garage_idle.png
press
wait 1.9
screenshot garage_rev.png
wait 0.5
release
frames 45
screenshot garage_release.png
