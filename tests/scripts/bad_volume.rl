# A volume outside 0 to 100 is a script error naming the word.
volume effects 150
