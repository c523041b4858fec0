# A screenshot needs the game window; a headless run says so and stops.
frames 1
screenshot never_written.png
print money
