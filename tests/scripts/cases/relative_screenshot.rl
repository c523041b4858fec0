# A screenshot path relative to the working directory of the run.
frames 1
screenshot shot.png
