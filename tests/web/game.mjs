// Driving the game in its page as a player does (the mouse, a finger, the keys), with the
// page's probes to find where things are and what they say.
import { sleep } from './harness.mjs';

export function probe(page, name, arg) {
  return page.evaluate((name, arg) => Module.ccall(name, 'string', arg === undefined ? [] : ['string'],
    arg === undefined ? [] : [arg]), name, arg);
}

const point = (text) => (text ? text.split(' ').map(Number) : null);
export const where = async (page, name) => point(await probe(page, 'twentynineWhere', name));
export const text = (page, name) => probe(page, 'twentynineText', name);
export const hand = async (page) => (await probe(page, 'twentynineHand')).split(',').filter(Boolean);
export async function playableCards(page) {
  const list = await probe(page, 'twentyninePlayableCards');
  return list ? list.split(';').map(point).sort((a, b) => a[0] - b[0]) : [];
}

// Waits until `test` gives something, looking every 100 ms; fails after `ms`.
export async function until(what, test, ms = 30000) {
  const end = Date.now() + ms;
  for (;;) {
    const got = await test();
    if (got) return got;
    if (Date.now() > end) throw new Error('waited in vain for ' + what);
    await sleep(100);
  }
}

// Clicks (or taps, on a touch page) the named control once it shows.
export async function press(page, name, { touch = false } = {}) {
  const [x, y] = await until(name, () => where(page, name));
  if (touch) await page.touchscreen.tap(x, y);
  else await page.mouse.click(x, y);
}

// Passes when asked to bid; names spades when the user, dealing, is held to 15 after three
// passes (and so is never asked).
export async function passOrNameTrump(page, { touch = false } = {}) {
  if (await where(page, 'BidPass')) await press(page, 'BidPass', { touch });
  else if (await where(page, 'SuitSpade')) await press(page, 'SuitSpade', { touch });
}

// Presses Play and, at a first match, the original rules; waits for the table.
export async function startMatch(page, { touch = false } = {}) {
  await press(page, 'Play', { touch });
  await until('the table', async () => {
    if (await where(page, 'FirstPlayOriginal')) await press(page, 'FirstPlayOriginal', { touch });
    return where(page, 'OurScore');
  });
}

// Drags a card from `from` up onto the table, the way a finger or the mouse would.
export async function dragUp(page, [x, y], { touch = false } = {}) {
  // A hand moves over several frames, not all at once.
  if (touch) {
    await page.touchscreen.touchStart(x, y);
    for (let i = 1; i <= 8; i++) {
      await sleep(20);
      await page.touchscreen.touchMove(x, y - i * 25);
    }
    await sleep(20);
    await page.touchscreen.touchEnd();
  } else {
    await page.mouse.move(x, y);
    await page.mouse.down();
    for (let i = 1; i <= 8; i++) {
      await sleep(20);
      await page.mouse.move(x, y - i * 25);
    }
    await sleep(20);
    await page.mouse.up();
  }
}

// Plays the table by the pointer until the hand is scored: bids `bid` (or passes) when asked,
// names `trump` if it wins the auction, and plays its first playable card each turn, the
// first `dragged` cards by dragging, the rest by a tap after switching the settings to tap.
// Returns what it did: the bid, whether it named the trump, the cards of each kind, and the
// score before and after the hand.
export async function playHandByPointer(page, { bid = 'BidPass', trump = 'SuitSpade', dragged = 8, touch = false } = {}) {
  const played = { bid: null, trump: false, dragged: 0, tapped: 0 };
  const startScore = await text(page, 'OurScore') + '|' + await text(page, 'TheirScore');
  for (let step = 0; step < 4000; step++) {
    const score = await text(page, 'OurScore') + '|' + await text(page, 'TheirScore');
    if (score !== startScore && (await hand(page)).length === 0) return { ...played, startScore, score };
    if (await where(page, 'BidPass')) {
      played.bid = (await where(page, bid)) ? bid : 'BidPass';
      await press(page, played.bid, { touch });
    } else if (await where(page, trump)) {
      await press(page, trump, { touch });
      played.trump = true;
    } else {
      const cards = await playableCards(page);
      if (cards.length) {
        const before = (await hand(page)).length;
        if (played.dragged < dragged) {
          await dragUp(page, cards[0], { touch });
          played.dragged++;
        } else {
          if (played.tapped === 0) await chooseSetting(page, 'PlayBy1', { touch });
          const [x, y] = (await playableCards(page))[0];
          if (touch) await page.touchscreen.tap(x, y);
          else await page.mouse.click(x, y);
          played.tapped++;
        }
        await until('the card to leave the hand', async () => (await hand(page)).length < before, 10000);
      }
    }
    await sleep(100);
  }
  throw new Error('the hand did not end');
}

// Opens the table's settings, presses `choice` and closes them again.
export async function chooseSetting(page, choice, { touch = false } = {}) {
  await press(page, 'SettingsButton', { touch });
  await press(page, choice, { touch });
  await press(page, 'SettingsBack', { touch });
  await until('the settings to close', async () => !(await where(page, 'SettingsBack')));
}
