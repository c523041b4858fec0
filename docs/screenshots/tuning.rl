# The README's picture of the tuning screen on its first visit, the finger
# pointing at the first part. Run with the window on a save past the
# tutorial (screens.sh writes it).
frames 3
tap TuningButton
wait 1.3
screenshot docs/screenshots/tuning.png
