# The save file is not a store: start-up refuses it (status 3) and leaves it alone.
print store MONEY
