# A one-byte save file is not a store (SQLite alone would take it for an empty one
# and write a new store over it): start-up refuses it and leaves it alone.
print store MONEY
