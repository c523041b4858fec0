# A number that does not parse is a script error (status 2) naming the word.
wait soon
