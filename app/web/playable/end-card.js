// The card a single-file page shows after the player's first runs: the game's icon and
// name, a line and one install button; each tap on it is one call to action.
'use strict';

window.phaseRunnerEndCard = function (settings, iconPng, container) {
  const card = document.getElementById('end-card');
  const icon = document.getElementById('end-card-icon');
  const button = document.getElementById('end-card-button');
  document.getElementById('end-card-name').textContent = settings.endCard.name;
  document.getElementById('end-card-line').textContent = settings.endCard.line;
  button.textContent = settings.endCard.button;
  // Drawn from the bytes: an image address would be one more request.
  createImageBitmap(new Blob([iconPng], { type: 'image/png' })).then((bitmap) => {
    icon.width = bitmap.width;
    icon.height = bitmap.height;
    icon.getContext('2d').drawImage(bitmap, 0, 0);
  });

  const install = () => container.callToAction(container.storeUrl(settings.storeUrls));
  // A touch never becomes a click here (the page keeps touches from the browser), so a tap is
  // its pointer's release; a key's press on the focused button is a click without a pointer.
  button.addEventListener('pointerup', install);
  button.addEventListener('click', (event) => {
    if (event.detail === 0) install();
  });

  let ended = 0;
  Module.onRunEnded = () => {
    ended += 1;
    if (ended === settings.runsBeforeEndCard) card.hidden = false;
  };
};
